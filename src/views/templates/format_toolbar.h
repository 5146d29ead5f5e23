#pragma once

#include <QFrame>

class QToolButton;

// The WhatsApp-style formatting toolbar of the template dialogs, in a bordered box: "Bold", "Italic",
// "Strikethrough" and "Code", each reporting its marker ("*", "_", "~", "```") to wrap the selection in.
class FormatToolbar : public QFrame
{
    Q_OBJECT
public:
    explicit FormatToolbar(QWidget* parent = nullptr);

    // The button whose tooltip is name ("Bold", ...), or nullptr.
    QToolButton* button(const QString& name) const;

signals:
    void markerChosen(const QString& marker);

private:
    QList<QToolButton*> m_buttons;
};
