// A static text control: left-aligned text from the top, wrapped at word
// boundaries like the classic static control. Setting its text does not
// paint it; the window decides when changed controls are painted, so a
// burst of changes costs one paint per screen refresh, not one per change.
#pragma once

#include <QString>
#include <QWidget>

namespace window {

class StaticText : public QWidget {
public:
    StaticText(const QString& text, QWidget* parent);

    const QString& Text() const { return text_; }
    void SetText(const QString& text) { text_ = text; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
};

}  // namespace window
