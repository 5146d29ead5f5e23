#pragma once

#include <QWidget>

// The title row of the gateway dialogs: a bold title, an optional line under it, and a close button (X).
class DialogTitleBar : public QWidget
{
    Q_OBJECT
public:
    DialogTitleBar(const QString& title, const QString& subtitle, QWidget* parent);

signals:
    void closeRequested();
};
