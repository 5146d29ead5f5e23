#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

// A labelled field of the profile page: the label above an outlined field. A locked field can be read and
// reached with Tab but not edited (faint blue-grey fill); a hidden field masks its characters and keeps them
// out of the clipboard, input-method history and accessible texts; a field of more than one line accepts
// line breaks. The field's accessible name is its label.
class ProfileTextField : public QWidget
{
    Q_OBJECT
public:
    struct Options
    {
        bool hidden = false;
        bool editable = true;
        int lines = 1;
    };

    ProfileTextField(const QString& label, Options options, QWidget* parent);

    QString text() const;
    void setText(const QString& text);
    void clear();
    // The widget that takes the text: a QLineEdit for one line, a QPlainTextEdit for more.
    QWidget* editor() const;
    QLineEdit* lineEdit() const { return m_line; }
    QPlainTextEdit* textEdit() const { return m_multi; }
    QLabel* label() const { return m_label; }

private:
    QLabel* m_label;
    QLineEdit* m_line = nullptr;
    QPlainTextEdit* m_multi = nullptr;
};
