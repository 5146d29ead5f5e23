#pragma once

#include <QAbstractButton>
#include <QColor>

// One choice of the template-type dialog: an icon tile, a title, a subtitle and a forward arrow, drawn as
// one button (Space, Enter or a click presses it).
class TemplateTypeOption : public QAbstractButton
{
    Q_OBJECT
public:
    TemplateTypeOption(const QString& icon, const QColor& accent, const QString& title,
                       const QString& subtitle, QWidget* parent);

    QString subtitle() const { return m_subtitle; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QString m_icon;
    QColor m_accent;
    QString m_subtitle;
    bool m_hovered = false;
};
