/*
 * Lays out the digit boxes and turns their signals into focus moves. Each connection captures its
 * box's index, so typing, Backspace, the arrow keys and paste all resolve to a neighbouring index
 * through focusBox(), which drops any move past either end. code() reads the boxes back on demand;
 * the row keeps no copy of the code.
 */
#include "views/auth/otp_code_row.h"

#include "views/auth/otp_digit_box.h"

#include <QHBoxLayout>
#include <QRegularExpression>
#include <QSignalBlocker>

OtpCodeRow::OtpCodeRow(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("otpCodeRow"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kGap);
    for (int i = 0; i < kBoxes; ++i) {
        auto* box = new OtpDigitBox(this);
        box->setObjectName(QStringLiteral("otpDigit%1").arg(i + 1));
        box->setAccessibleName(QStringLiteral("Digit %1").arg(i + 1));
        connect(box, &QLineEdit::textChanged, this,
                [this, i](const QString& text) { onTextChanged(i, text); });
        connect(box, &OtpDigitBox::pasted, this, [this, i](const QString& text) { paste(i, text); });
        connect(box, &OtpDigitBox::backspaceWhenEmpty, this, [this, i] { focusBox(i - 1); });
        connect(box, &OtpDigitBox::leftAtStart, this, [this, i] { focusBox(i - 1); });
        connect(box, &OtpDigitBox::rightAtEnd, this, [this, i] { focusBox(i + 1); });
        m_boxes.append(box);
        layout->addWidget(box);
    }
    // Focusing the row lands in the first box.
    setFocusProxy(m_boxes.first());
}

QString OtpCodeRow::code() const
{
    QString joined;
    for (const OtpDigitBox* box : m_boxes)
        joined += box->text();
    return joined;
}

void OtpCodeRow::onTextChanged(int index, const QString& text)
{
    if (!text.isEmpty() && index < kBoxes - 1)
        focusBox(index + 1);
    else if (text.isEmpty() && index > 0)
        focusBox(index - 1);
    if (index == kBoxes - 1 && !text.isEmpty())
        emit lastDigitEntered();
}

void OtpCodeRow::paste(int index, const QString& text)
{
    const QString digits = text.trimmed();
    static const QRegularExpression onlyDigits(QStringLiteral("^[0-9]+$"));
    if (!onlyDigits.match(digits).hasMatch())
        return; // letters and other text are ignored, as when typed
    // A whole code fills every box from the first; fewer digits fill from this box on.
    // The boxes are filled quietly, then the focus and the completion follow once, as if typed.
    const int first = digits.size() >= kBoxes ? 0 : index;
    int last = first - 1;
    for (int i = first, d = 0; i < kBoxes && d < digits.size(); ++i, ++d) {
        // Blocked so that onTextChanged does not hop the focus once per digit.
        const QSignalBlocker quiet(m_boxes[i]);
        m_boxes[i]->setText(digits.at(d));
        last = i;
    }
    focusBox(qMin(last + 1, kBoxes - 1));
    if (last == kBoxes - 1)
        emit lastDigitEntered();
}

void OtpCodeRow::focusBox(int index)
{
    // Keeps Backspace in the first box and the Right arrow in the last box from moving anywhere.
    if (index < 0 || index >= kBoxes)
        return;
    OtpDigitBox* box = m_boxes[index];
    box->setFocus(Qt::OtherFocusReason);
    // Puts the cursor after the digit, with nothing selected.
    box->end(false);
}
