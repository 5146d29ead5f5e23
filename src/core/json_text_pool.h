#pragma once

#include <QString>

#include <array>
#include <string>
#include <string_view>

// Equal texts of one field shared between the records of a list (cities, campaign names): a small table
// of the texts met last, by their bytes as they stand in the JSON text. A field whose texts seldom repeat
// is given up after a trial, so that unique names and e-mails cost one lookup each at most 256 times.
class JsonTextPool
{
public:
    // Whether the field is still pooled.
    bool active() const { return m_active; }
    // The text read before from the same bytes (between the quotes), or null.
    const QString* find(std::string_view content);
    // Keeps `text`, read from `content`, for the next records.
    void remember(std::string_view content, const QString& text);

private:
    static constexpr size_t kSlots = 32;
    static constexpr size_t kMaxBytes = 48;
    static constexpr int kTrial = 256;

    struct Slot
    {
        std::string bytes;
        QString text;
    };

    static size_t slotOf(std::string_view content);

    std::array<Slot, kSlots> m_slots;
    int m_lookups = 0;
    int m_hits = 0;
    bool m_active = true;
};
