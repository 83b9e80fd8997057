#pragma once

#include <string>

#include <QLineEdit>

// A one-line text box of any length. Line breaks and control characters in
// typed, pasted, dropped or stored text become one blank each, so a name can
// never split a scenario line.
class TextBox : public QLineEdit {
    Q_OBJECT

public:
    explicit TextBox(QWidget* parent = nullptr);

    // UTF-8.
    std::string utf8Text() const;
    void setUtf8Text(const std::string& text);
};
