// Fuzz target for the help file parser: any bytes must parse or raise HelpFormatError, and a
// parsed file must hold together (every link leads to a topic, the contents topic exists).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/help/HelpFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const HelpDocument doc = ParseHelp(text);
        if (doc.Topics.empty() || doc.Title.empty()) __builtin_trap();
        if (doc.FindId(doc.Contents) < 0) __builtin_trap();
        for (const HelpTopic& topic : doc.Topics) {
            if (topic.Title.empty()) __builtin_trap();
            if (topic.Context &&
                doc.Topics[std::size_t(doc.FindContext(topic.Context))].Id != topic.Id)
                __builtin_trap();
            for (const HelpParagraph& p : topic.Paragraphs)
                for (const HelpSpan& span : p.Spans)
                    if (!span.Link.empty() && (doc.FindId(span.Link) < 0 || span.Text.empty()))
                        __builtin_trap();
        }
    } catch (const HelpFormatError& e) {
        if (e.Line() < 1) __builtin_trap();
    }
    return 0;
}
