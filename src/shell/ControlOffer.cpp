/*
 * Keeps a control's own hint in a dynamic Qt property while the control is disabled, and puts it
 * back as the tip on offer. awaitCommand must run before offer, or the restored hint is empty.
 */
#include "shell/ControlOffer.h"

#include <QAction>
#include <QString>
#include <QVariant>
#include <QWidget>

#include "commands/CommandHost.h"

namespace ralvio::ControlOffer {

namespace {

// The hint a control shows once its command is there.
constexpr const char* kHintProperty = "ralvioHint";
// Kept apart from the enabled state, so an item disabled again later still counts as offered.
constexpr const char* kOfferedProperty = "ralvioOffered";

}  // namespace

void awaitCommand(QAction* item, const char* hint) {
    item->setProperty(kHintProperty, hint ? QString(hint) : QString());
    item->setEnabled(false);
    item->setToolTip(kNotAvailableYet);
    item->setStatusTip(kNotAvailableYet);
}

void awaitCommand(QWidget* icon, const char* hint) {
    icon->setProperty(kHintProperty, QString(hint));
    icon->setEnabled(false);
    icon->setToolTip(kNotAvailableYet);
}

void offer(QAction* item) {
    item->setProperty(kOfferedProperty, true);
    item->setEnabled(true);
    // An empty tip shows the caption, which may change later.
    const QString hint = item->property(kHintProperty).toString();
    item->setToolTip(hint);
    item->setStatusTip(hint);
}

void offer(QWidget* icon) {
    icon->setEnabled(true);
    icon->setToolTip(icon->property(kHintProperty).toString());
}

// A property that was never set converts to false, so an item still waiting needs no initial
// value.
bool offered(const QAction* item) {
    return item->property(kOfferedProperty).toBool();
}

}  // namespace ralvio::ControlOffer
