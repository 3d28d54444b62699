// Path boxes that stop growing at their visible width, and the 8-bit
// conversions the rest of the program works with.
#include "app/window/PathEdit.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionFrame>

namespace window {

std::string ToLocal8Bit(const QString& text, int maxBytes) {
    QByteArray bytes = text.toLocal8Bit();
    if (bytes.size() <= maxBytes) return bytes.toStdString();
    // Back off to the start of a character: UTF-8 continuation bytes are
    // 10xxxxxx, and other local encodings are single-byte here.
    qsizetype end = maxBytes;
    while (end > 0 && (static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80) --end;
    return std::string(bytes.constData(), static_cast<std::size_t>(end));
}

QString FromLocal8Bit(const std::string& text) {
    return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

PathEdit::PathEdit(QWidget* parent) : QLineEdit(parent) {}

std::string PathEdit::PathText() const { return ToLocal8Bit(text(), kMaxPathBytes); }

void PathEdit::SetPathText(const std::string& path) { setText(FromLocal8Bit(path)); }

bool PathEdit::TextFits() const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    QRect inner = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    QMargins margins = textMargins();
    // QLineEdit keeps a small horizontal margin inside its contents.
    int available = inner.width() - margins.left() - margins.right() - 4;
    return fontMetrics().horizontalAdvance(text()) <= available;
}

// Runs one user edit; an edit that makes the text longer and wider than
// the box is taken back.
template <typename Edit>
void PathEdit::EditWithinWidth(Edit edit) {
    QString before = text();
    int cursor = cursorPosition();
    edit();
    if (text().size() > before.size() && !TextFits()) {
        setText(before);
        setCursorPosition(cursor);
    }
}

void PathEdit::keyPressEvent(QKeyEvent* event) {
    EditWithinWidth([&] { QLineEdit::keyPressEvent(event); });
}

void PathEdit::inputMethodEvent(QInputMethodEvent* event) {
    EditWithinWidth([&] { QLineEdit::inputMethodEvent(event); });
}

}  // namespace window
