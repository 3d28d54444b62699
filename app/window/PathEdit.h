// The input and output path boxes. They do not scroll sideways: typing
// stops once the text fills the visible width, as it always has in this
// window. Text set by the program (a remembered or browsed path) is kept
// whole even when it is wider than the box.
#pragma once

#include <QLineEdit>
#include <string>

namespace window {

// The longest text a box hands to a translation or a setting, in bytes.
inline constexpr int kMaxPathBytes = 259;

class PathEdit : public QLineEdit {
public:
    explicit PathEdit(QWidget* parent);

    // The box's text as 8-bit text in the local encoding, cut to at most
    // kMaxPathBytes bytes without splitting a character.
    std::string PathText() const;
    void SetPathText(const std::string& path);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    bool TextFits() const;
    template <typename Edit>
    void EditWithinWidth(Edit edit);
};

// 8-bit text of a QString in the local encoding, at most maxBytes long and
// never ending inside a multi-byte character.
std::string ToLocal8Bit(const QString& text, int maxBytes);
QString FromLocal8Bit(const std::string& text);

}  // namespace window
