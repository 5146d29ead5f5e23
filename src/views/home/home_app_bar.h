#pragma once

#include <QIcon>
#include <QWidget>

class AuthRepository;
class AvatarButton;
class ElidedLabel;
class QHBoxLayout;
class QLabel;
class QToolButton;

// The home shell's top bar on the brand gradient: who is signed in and their plan, the notifications bell
// and the avatar. It reads the user from the session store at each redraw. Below kCompactWidth its margins
// and gaps narrow, so the name keeps the room in the smallest window; a name still too long ends in "…".
class HomeAppBar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kCompactWidth = 600;

    explicit HomeAppBar(QWidget* parent);

    // The menu button that opens the side panel (narrow layout only).
    void setMenuButtonVisible(bool visible);
    // Reads the stored user again and shows it.
    void redraw();
    // The count of new notifications beside the bell (none at 0), also in its accessible name.
    void setNotificationCount(int count);
    QToolButton* bell() const { return m_bell; }

signals:
    void menuRequested();
    void avatarClicked();
    void notificationsRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The bell with the count on a red dot.
    QIcon badgedBell(int count) const;
    QToolButton* iconButton(const QString& iconName, const QString& name);

    AuthRepository& m_auth;
    QHBoxLayout* m_layout;
    QToolButton* m_menuButton;
    ElidedLabel* m_name; // a long business name is cut with "…" in a narrow window
    QLabel* m_badge;
    ElidedLabel* m_subtitle;
    AvatarButton* m_avatar;
    QToolButton* m_bell = nullptr;
};
