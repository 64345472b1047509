// libFuzzer target for the help file parser: any text either parses or raises HelpFormatError,
// and a document that parses keeps the format's promises (every link and the contents name a
// topic, every id and context number finds its own topic).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/HelpFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const HelpDocument doc =
            ParseHelp(std::string_view(reinterpret_cast<const char*>(data), size));
        if (!doc.Topics.empty() && doc.FindId(doc.Contents) < 0) __builtin_trap();
        for (std::size_t i = 0; i < doc.Topics.size(); ++i) {
            const HelpTopic& t = doc.Topics[i];
            if (doc.FindId(t.Id) != int(i)) __builtin_trap();
            if (t.Context > 0 && doc.FindContext(t.Context) != int(i)) __builtin_trap();
            for (const HelpParagraph& p : t.Paragraphs)
                for (const HelpSpan& s : p.Spans)
                    if (!s.Link.empty() && doc.FindId(s.Link) < 0) __builtin_trap();
        }
    } catch (const HelpFormatError&) {
    }
    return 0;
}
