#pragma once

#include <QWidget>

class AuthCubit;
class QScrollArea;
class QVBoxLayout;
class SignupDecorations;
class SignupForm;

// The route "/signup": the business fills in its details and asks for a code by e-mail ("Next"); when the
// code is sent, the code screen opens on top with everything entered. Follows AuthCubit for as long as it
// exists. In a window wider than 1200 units the form keeps 350 units on each side and decorations appear.
class SignupScreen : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kWideWindow = 1200;
    static constexpr int kWideMargin = 350;
    static constexpr int kNarrowMargin = 24;

    explicit SignupScreen(QWidget* parent);

    bool isWideLayout() const { return m_wide; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildTitle();
    void submit();
    void onAuthChanged();
    void applyWidth();

    AuthCubit& m_auth;
    QScrollArea* m_scroll;
    QVBoxLayout* m_pageLayout = nullptr;
    SignupForm* m_form;
    SignupDecorations* m_decorations;
    bool m_wide = false;
    // This screen asked for the code: the code screen it opens follows the answer.
    bool m_requested = false;
};
