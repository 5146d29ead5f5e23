#pragma once

#include <QWidget>

// The heading inside a messaging tab's card: an icon, a bold title and a grey line under it.
class TabHeading : public QWidget
{
    Q_OBJECT
public:
    TabHeading(const QString& icon, const QString& title, const QString& subtitle, QWidget* parent);
};
