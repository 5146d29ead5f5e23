#pragma once

#include <QWidget>

// A plain "coming soon" screen for features that are not built yet.
class PlaceholderScreen : public QWidget
{
    Q_OBJECT
public:
    explicit PlaceholderScreen(const QString& title, QWidget* parent = nullptr, bool withBack = false);
};
