/*
 * Paints a blue circle over the whole widget and centres the letter on it in bold white, at a
 * pixel size of two fifths of the diameter: 44 gives 17.
 */
#include "views/mailbox/letter_avatar.h"

#include "widgets/palette.h"

#include <QPainter>

LetterAvatar::LetterAvatar(const QString& letter, int diameter, QWidget* parent)
    : QWidget(parent), m_letter(letter), m_diameter(diameter)
{
    setFixedSize(diameter, diameter);
}

void LetterAvatar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Palette::kBlue);
    painter.drawEllipse(rect());
    QFont font = this->font();
    font.setPixelSize(m_diameter * 2 / 5);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(rect(), Qt::AlignCenter, m_letter);
}
