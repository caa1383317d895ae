#include "vcl/GroupBoxStyle.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>
#include <qdrawutil.h>

namespace {

// Some styles (Fusion among them) paint the group frame from a picture, and
// reading it loads every image format plugin the first time a group box is
// painted. The frame is drawn here from lines of the palette's shades, as a
// 3-D group box looks: sunken, one pixel wide.
class EtchedGroupFrameStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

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
