// ReadField and the read loop over any bytes, as they are and as UTF-16 text: the loop ends,
// every field obeys the rules of core/FieldRules.h, and the fields are exactly those of a plain
// byte-by-byte model of those rules.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/fuzz/FieldModel.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

void CheckFile(std::string_view bytes) {
    const std::vector<Field> model = ModelFields(bytes, true);
    const std::string path = ScratchFolder::Instance().Write("fields.txt", bytes);
    CheckReadLoop<std::string>(path, TextsOf(model), "the fields are those of the model");
    CheckReadLoop<std::string_view>(path, TextsOf(model), "the view ReadField gives the same fields");
    CheckBufferedReadLoop(path, TextsOf(model), "the buffered path gives the same fields");
}

}  // namespace

// The bytes as they are, and behind each UTF-16 mark: then they are UTF-16 text of any shape
// (unpaired surrogates, an odd length, a second mark), and the fields are those of the model
// over that text in UTF-8.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes = AsText(data, size);
    CheckFile(bytes);
    for (const std::string_view mark : {"\xFF\xFE", "\xFE\xFF"}) {
        CheckFile(std::string(mark).append(bytes));
    }
    return 0;
}
