// The local service's multipart/form-data parser: the first line is the Content-Type header, the rest the
// body. A parse gives at most 64 parts, each a part of the body, with a boundary the header names.
#include "fuzz_target.h"
#include "multipart_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = fuzzBytes(data, size);
    const qsizetype lineEnd = input.indexOf('\n');
    const QByteArray contentType = lineEnd < 0 ? input : input.left(lineEnd);
    const QByteArray body = lineEnd < 0 ? QByteArray() : input.mid(lineEnd + 1);

    const QByteArray boundary = MultipartParser::boundary(contentType);
    FUZZ_REQUIRE(boundary.size() <= 200);
    const auto parts = MultipartParser::parse(contentType, body);
    if (!parts)
        return 0;
    FUZZ_REQUIRE(!boundary.isEmpty());
    FUZZ_REQUIRE(parts->size() <= 64);
    qsizetype total = 0;
    for (const MultipartParser::Part& part : *parts) {
        FUZZ_REQUIRE(body.contains(part.data));
        total += part.data.size();
    }
    FUZZ_REQUIRE(total <= body.size());
    return 0;
}
