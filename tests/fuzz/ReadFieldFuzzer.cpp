// ReadField and the read loop over any bytes: the loop ends, every field obeys the rules of
// core/TextFile.h, and the fields are exactly those of a plain byte-by-byte model of those rules.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/fuzz/FieldModel.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes = AsText(data, size);
    const std::vector<Field> model = ModelFields(bytes, true);
    const std::string path = ScratchFolder::Instance().Write("fields.txt", bytes);
    CheckReadLoop<std::string>(path, TextsOf(model), "the fields are those of the model");
    CheckReadLoop<std::string_view>(path, TextsOf(model), "the view ReadField gives the same fields");
    return 0;
}
