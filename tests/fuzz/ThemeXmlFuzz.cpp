// The theme tables' XML reader.

#include "tests/fuzz/QZFuzzSupport.h"

#include "common/QZXMLDictionaryReader.h"

QZ_FUZZ_TARGET(theme_xml)(const uint8_t *data, size_t size)
{
    QZXMLDictionaryReader::dictionaryWithXMLData(qz::fuzz::bytes(data, size));
    return 0;
}
