#pragma once

#include <QWidget>

class MessagingContent;
class MessagingCubit;

// The home shell's messaging screen: creates the MessagingCubit shared by its tabs (around the session's
// service client), loads the devices at once, and shows the content. The state holder lives as long as the
// screen.
class MessagingScreen : public QWidget
{
    Q_OBJECT
public:
    explicit MessagingScreen(QWidget* parent);
    ~MessagingScreen() override;

    MessagingCubit& cubit() const { return *m_cubit; }
    MessagingContent* content() const { return m_content; }

private:
    MessagingCubit* m_cubit;
    MessagingContent* m_content;
};
