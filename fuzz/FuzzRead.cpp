#include "FuzzRead.h"

#include "synth/ReadBack.h"

#include <QByteArray>
#include <cstdio>
#include <cstdlib>

int FuzzRead(const std::uint8_t* data, std::size_t size, int format, RawReader reader)
{
    // The input's own bytes and no more, so that a read past their end is caught.
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const ReadBack r = OpenSaveReopen(bytes, format, reader);
    if (!r.sound()) {
        std::fprintf(stderr, "saved spectrum of %d points %s\n", r.points,
                     r.reopened ? "read back with another point count" : "refused when read back");
        std::abort();
    }
    return 0;
}
