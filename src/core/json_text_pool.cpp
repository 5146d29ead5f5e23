#include "core/json_text_pool.h"

#include <QtGlobal>

#include <algorithm>
#include <cstring>

size_t JsonTextPool::slotOf(std::string_view content)
{
    // The first and the last eight bytes and the length: enough to tell a field's usual values apart.
    quint64 head = 0;
    quint64 tail = 0;
    std::memcpy(&head, content.data(), std::min<size_t>(content.size(), 8));
    if (content.size() > 8)
        std::memcpy(&tail, content.data() + content.size() - 8, 8);
    const quint64 hash = (head * 0x9E3779B97F4A7C15ull) ^ (tail * 0xC2B2AE3D27D4EB4Full) ^ content.size();
    return size_t((hash ^ (hash >> 29)) * 0x165667B19E3779F9ull >> 59) % kSlots;
}

const QString* JsonTextPool::find(std::string_view content)
{
    if (content.empty() || content.size() > kMaxBytes)
        return nullptr;
    const Slot& slot = m_slots[slotOf(content)];
    const bool hit = slot.bytes == content;
    if (m_lookups < kTrial) {
        ++m_lookups;
        m_hits += hit ? 1 : 0;
        // Fewer than one in four repeated: not worth the lookups.
        if (m_lookups == kTrial && m_hits * 4 < m_lookups)
            m_active = false;
    }
    return hit ? &slot.text : nullptr;
}

void JsonTextPool::remember(std::string_view content, const QString& text)
{
    if (content.empty() || content.size() > kMaxBytes)
        return;
    Slot& slot = m_slots[slotOf(content)];
    slot.bytes.assign(content);
    slot.text = text;
}
