/*
 * Draws a check box that looks like the member list rows, so a "Select All" box lines up with the
 * rows below it. It uses the delegate's static box painter and box size. The box sits kPadding
 * from the left edge, centred vertically, and the text starts kGap after the box.
 */
#include "views/campaigns/member_check_box.h"

#include "views/campaigns/campaigns_style.h"
#include "views/campaigns/member_check_delegate.h"
#include "widgets/palette.h"

#include <QPainter>

namespace {
constexpr int kPadding = 12; // as in the member rows, so the boxes line up
constexpr int kGap = 14;
} // namespace

MemberCheckBox::MemberCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent)
{
    QFont f = font();
    f.setPixelSize(14);
    setFont(f);
}

QSize MemberCheckBox::sizeHint() const
{
    const int text = fontMetrics().horizontalAdvance(this->text());
    // The width adds padding, box, gap, the text's advance and 4 pixels of slack. For example, 60
    // pixels of text gives 12 + 18 + 14 + 60 + 4 = 108 wide, and the height is always 36.
    return QSize(kPadding + MemberCheckDelegate::kBoxSize + kGap + text + 4, 36);
}

void MemberCheckBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect box(kPadding, (height() - MemberCheckDelegate::kBoxSize) / 2, MemberCheckDelegate::kBoxSize,
                    MemberCheckDelegate::kBoxSize);
    if (hasFocus()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Palette::kLightBlue);
        painter.drawEllipse(box.adjusted(-8, -8, 8, 8));
    }
    MemberCheckDelegate::paintCheckBox(&painter, box, isChecked());
    painter.setPen(CampaignsStyle::textColor());
    const int left = box.right() + 1 + kGap;
    painter.drawText(QRect(left, 0, width() - left, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
}
