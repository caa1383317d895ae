#include "vcl/GroupBoxStyle.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>
#include <qdrawutil.h>

namespace {

// In logical pixels, which every scale factor scales alike.
constexpr int kCaptionInset = 6;

// Some styles (Fusion among them) paint the group frame from a picture, and
// reading it loads every image format plugin the first time a group box is
// painted. The frame is drawn here from lines of the palette's shades, as a
// 3-D group box looks: sunken, one pixel wide. The caption stands a little
// in from the frame's left line, which it would otherwise touch.
class EtchedGroupFrameStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                         SubControl part, const QWidget* widget) const override {
        QRect rect = QProxyStyle::subControlRect(control, option, part, widget);
        if (control == CC_GroupBox && (part == SC_GroupBoxLabel || part == SC_GroupBoxCheckBox))
            rect.translate(kCaptionInset, 0);
        return rect;
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element == PE_FrameGroupBox) {
            if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
                frame && !(frame->features & QStyleOptionFrame::Flat)) {
                qDrawShadeRect(painter, frame->rect, frame->palette, true,
                               frame->lineWidth > 0 ? frame->lineWidth : 1, frame->midLineWidth);
                return;
            }
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
};

}  // namespace

QStyle* GroupBoxStyle() {
    // Over a style of the application's kind, owned by the application, so
    // that it goes with the application (and a later application gets its own).
    static QPointer<QStyle> style;
    if (!style) {
        auto* proxy = new EtchedGroupFrameStyle(QApplication::style()->name());
        proxy->setParent(qApp);
        style = proxy;
    }
    return style;
}
