// Draws a static text with the widget style's own text drawing.
#include "app/window/StaticText.h"

#include <QPainter>
#include <QStyle>

namespace window {

StaticText::StaticText(const QString& text, QWidget* parent) : QWidget(parent), text_(text) {}

void StaticText::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    style()->drawItemText(&painter, rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, palette(), isEnabled(),
                          text_, QPalette::WindowText);
}

}  // namespace window
