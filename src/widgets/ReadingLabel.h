#pragma once
// A label whose text changes while a stage plays (the speed, the total time,
// the trip) or that repaints often beneath the road ahead: its text is laid
// out once per new text and font (LabelText), not at every size hint and
// paint. It looks and sizes itself exactly as the label it stands for, and
// keeps that label's type: ReadingLabel<QLabel>, ReadingLabel<PictureControl>.
#include <QPaintEvent>

#include "widgets/LabelText.h"

namespace ralvio {

template <class Label>
class ReadingLabel : public Label {
public:
    using Label::Label;

    QSize sizeHint() const override {
        if (const std::optional<QSize> size = text_.sizeHint(*this)) return *size;
        return Label::sizeHint();
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        if (!text_.paint(*this)) Label::paintEvent(event);
    }

private:
    mutable LabelText text_;
};

}  // namespace ralvio
