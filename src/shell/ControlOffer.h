#pragma once
// What a menu item or an icon shows before and after a command class offers
// it: created disabled with the hint "Not available yet", its own hint kept
// aside; offered, enabled with that hint.
class QAction;
class QWidget;

namespace ralvio::ControlOffer {

// A control as it is created: disabled, "Not available yet", `hint` kept for its offer.
void awaitCommand(QAction* item, const char* hint);
void awaitCommand(QWidget* icon, const char* hint);
// Enabled with the hint kept for it.
void offer(QAction* item);
void offer(QWidget* icon);
// Whether a command class has offered the item.
bool offered(const QAction* item);

}  // namespace ralvio::ControlOffer
