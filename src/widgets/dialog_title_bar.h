#pragma once

#include <QWidget>

// The title row of the gateway dialogs: a bold title, an optional line under it, and a close button (X).
// The close button is the last Tab stop of its window, so that the dialog opens with the focus in its first
// field and a Space typed there never closes it; Escape closes the dialog anyway.
class DialogTitleBar : public QWidget
{
    Q_OBJECT
public:
    DialogTitleBar(const QString& title, const QString& subtitle, QWidget* parent);

signals:
    void closeRequested();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* m_close = nullptr;
};
