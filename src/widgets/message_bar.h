#pragma once

#include <QLabel>
#include <QPointer>
#include <QTimer>

// The transient message at the bottom of the window: one at a time, 4 seconds, red for errors.
class MessageBar : public QLabel
{
    Q_OBJECT
public:
    enum class Kind
    {
        Info,
        Success,
        Error
    };

    static constexpr int kDefaultMs = 4000;

    // Shows text over the window that holds anchor, replacing any message shown there.
    static MessageBar* show(QWidget* anchor, const QString& text, Kind kind = Kind::Info,
                            int durationMs = kDefaultMs);
    static void showError(QWidget* anchor, const QString& text) { show(anchor, text, Kind::Error); }
    // The message currently shown over anchor's window, if any (tests read it).
    static MessageBar* current(QWidget* anchor);

    Kind kind() const { return m_kind; }
    // An icon before the text (a check mark after a copy).
    void setLeadingIcon(const QPixmap& pixmap);
    bool hasLeadingIcon() const { return m_icon != nullptr; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MessageBar(QWidget* host, const QString& text, Kind kind, int durationMs);
    void place();

    Kind m_kind;
    QLabel* m_icon = nullptr;
    QTimer m_timer;
};
