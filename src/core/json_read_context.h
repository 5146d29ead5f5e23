#pragma once

#include "core/json_text_pool.h"

#include <array>
#include <memory>

// What the reading of one list learns from its first records and uses for the next ones: the order the
// keys come in (one comparison finds each key's field) and each text field's pool of repeated texts. Kept
// by one thread; the records are the same as without it.
class JsonReadContext
{
public:
    static constexpr size_t kMaxFields = 64;
    static constexpr size_t kMaxPositions = 64;

    // The field the key at `position` of the last object named (-1: none yet).
    int fieldAt(size_t position) const { return position < kMaxPositions ? m_fieldAt[position] : -1; }
    void setFieldAt(size_t position, int field)
    {
        if (position < kMaxPositions)
            m_fieldAt[position] = qint8(field);
    }

    // The pool of the field's texts, null when the field is not pooled (any more).
    JsonTextPool* pool(size_t field);

private:
    std::array<qint8, kMaxPositions> m_fieldAt = filled();
    std::array<std::unique_ptr<JsonTextPool>, kMaxFields> m_pools;
    std::array<bool, kMaxFields> m_unpooled{};

    static constexpr std::array<qint8, kMaxPositions> filled()
    {
        std::array<qint8, kMaxPositions> values{};
        values.fill(-1);
        return values;
    }
};
