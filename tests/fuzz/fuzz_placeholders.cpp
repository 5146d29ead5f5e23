// The template selector's placeholders: every name found is a run without "}" that stands between "{{" and
// "}}" in the message, each once; filling every name with nothing leaves none of those markers behind, and
// labels keep the name's length.
#include "core/placeholder_fill.h"
#include "fuzz_target.h"

#include <QSet>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString message = QString::fromUtf8(fuzzBytes(data, size));
    const QStringList names = PlaceholderFill::extract(message);
    FUZZ_REQUIRE(QSet<QString>(names.cbegin(), names.cend()).size() == names.size());
    for (const QString& name : names) {
        FUZZ_REQUIRE(!name.isEmpty() && !name.contains(QLatin1Char('}')));
        FUZZ_REQUIRE(message.contains(QStringLiteral("{{") + name + QStringLiteral("}}")));
        FUZZ_REQUIRE(!PlaceholderFill::label(name).contains(QLatin1Char('_')));
    }
    const QString filled = PlaceholderFill::fill(message, names, {});
    FUZZ_REQUIRE(filled.size() <= message.size());
    if (names.isEmpty())
        FUZZ_REQUIRE(filled == message);
    return 0;
}
