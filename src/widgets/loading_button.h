#pragma once

#include <QPushButton>

class QVariantAnimation;

// A main (brand gradient) button that, while loading, is disabled and shows a white spinner instead of its
// label.
class LoadingButton : public QPushButton
{
    Q_OBJECT
public:
    LoadingButton(const QString& text, QWidget* parent);

    void setLoading(bool loading);
    bool isLoading() const { return m_loading; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_label;
    bool m_loading = false;
    QVariantAnimation* m_spin;
    int m_angle = 0;
};
