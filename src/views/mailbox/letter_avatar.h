/*
 * Declares a round letter avatar whose fixed size and size hint both equal the diameter given to
 * its constructor.
 */
#pragma once

#include <QWidget>

// A round avatar showing one upper-case letter.
class LetterAvatar : public QWidget
{
    Q_OBJECT
public:
    LetterAvatar(const QString& letter, int diameter, QWidget* parent);

    QString letter() const { return m_letter; }
    QSize sizeHint() const override { return {m_diameter, m_diameter}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_letter;
    int m_diameter;
};
