#pragma once

#include <QStringList>

// Numbers another screen hands to the bulk sending flow ("Send SMS to these clients"): put there before the
// messaging screen is shown, taken once by it. The home shell provides one.
class BulkRecipientsHandoff
{
public:
    void put(QStringList numbers)
    {
        m_numbers = std::move(numbers);
        m_pending = true;
    }
    bool hasPending() const { return m_pending; }
    // The numbers handed over, once; afterwards nothing is pending.
    QStringList take()
    {
        m_pending = false;
        return std::exchange(m_numbers, {});
    }

private:
    QStringList m_numbers;
    bool m_pending = false;
};
