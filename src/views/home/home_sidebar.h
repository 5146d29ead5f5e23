#pragma once

#include "enums/home_screen_type.h"

#include <QList>
#include <QWidget>

#include <optional>

class AuthCubit;
class HomeCubit;
class MenuItem;
class QScrollArea;
class QVBoxLayout;

// The home shell's menu on the brand gradient: the logo, the entries the signed-in user may use
// (decided by the administrator test at each redraw), and the version. A click selects the entry's screen.
// It is as wide as its longest label needs, so no entry is cut.
class HomeSidebar : public QWidget
{
    Q_OBJECT
public:
    // The narrowest it gets; wider when an entry's label needs it.
    static constexpr int kWidth = 145;

    // Finds the home shell's HomeCubit and the application's AuthCubit above parent.
    explicit HomeSidebar(QWidget* parent);

    QList<MenuItem*> entries() const { return m_items; }

signals:
    // An entry was clicked (its screen is selected already).
    void entryChosen();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void redraw();
    void rebuildEntries(bool superAdmin);
    // Wide enough for every entry's label, and for the scroll bar when the entries do not fit in height.
    void updateWidth();

    HomeCubit& m_home;
    AuthCubit& m_auth;
    QScrollArea* m_scroll;
    QVBoxLayout* m_entriesLayout;
    QList<MenuItem*> m_items;
    QList<HomeScreenType> m_itemTypes;
    std::optional<bool> m_builtForSuperAdmin;
};
