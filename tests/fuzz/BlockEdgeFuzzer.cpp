// ReadField across the edge of the reader's 1 MiB blocks: the input stands behind one long field
// and a line end, placed so that the edge falls in the middle of the input (refills inside plain
// and quoted fields, in the text after a closing quote, between CR and LF). The fields are those
// of the model, whatever the edge cuts. A separate target, since each input costs a megabyte of
// file and buffer.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/fuzz/FieldModel.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {
constexpr size_t kReaderBlock = size_t{1} << 20;  // what the input file reads at a time
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0 || size >= kReaderBlock / 2) {
        return 0;
    }
    const std::string_view bytes = AsText(data, size);
    static std::string file;  // kept between inputs: a fresh megabyte each time costs more than the reading
    file.assign(kReaderBlock - size / 2 - 1, 'x').append(1, '\n').append(bytes);
    const std::vector<Field> model = ModelFields(bytes, false);  // a byte order mark here is text
    std::vector<std::string_view> expected = TextsOf(model);
    expected.insert(expected.begin(), std::string_view(file).substr(0, file.size() - size - 1));
    const std::string path = ScratchFolder::Instance().Write("edge.txt", file);
    CheckReadLoop<std::string_view>(path, expected, "the fields do not depend on where a block ends");
    CheckBufferedReadLoop(path, expected, "the buffered path hands over wherever a block ends");
    return 0;
}
