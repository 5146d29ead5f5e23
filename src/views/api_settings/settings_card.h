#pragma once

#include "widgets/icons.h"

#include "widgets/palette.h"

#include <QFrame>

class QVBoxLayout;

// A white rounded card with an icon and a heading; subclasses fill bodyLayout().
class SettingsCard : public QFrame
{
    Q_OBJECT
public:
    SettingsCard(const QString& icon, const QColor& iconColor, const QString& heading,
                 QWidget* parent = nullptr);

protected:
    QVBoxLayout* bodyLayout() const { return m_body; }
    // A line of explanation in the card's secondary text colour.
    QWidget*
    addLine(const QString& text,
            const QString& css = Palette::sheet(QStringLiteral("color: @bodyText; font-size: 14px;")));

private:
    QVBoxLayout* m_body = nullptr;
};
