#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;

// A labelled one-line field with an icon in front of the text and a "Required" line under it when it is
// checked while empty (any character counts, spaces included).
class IconTextField : public QWidget
{
    Q_OBJECT
public:
    IconTextField(const QString& label, const QString& icon, QWidget* parent = nullptr);

    QLineEdit* field() const { return m_field; }
    QString text() const;
    void setText(const QString& text);
    // Shows or clears "Required"; true when the field holds text. After a failed check the line follows the
    // typing.
    bool validate();
    bool isErrorShown() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    static constexpr int kIconSize = 18;

    void showError(bool shown);

    QLineEdit* m_field;
    QLabel* m_icon;
    QLabel* m_error;
    bool m_checked = false;
};
