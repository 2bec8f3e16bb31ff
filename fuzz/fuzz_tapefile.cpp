// The announcement data file (NNNtp.csv) as the reset loads it into the tape.
#include "Cp932.h"
#include "FuzzCheck.h"
#include "TapeFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const TapeFile::Content content = TapeFile::Parse(FuzzBytes(data, size));
    if (!content.ok) {
        FUZZ_CHECK(content.lineCount == 0);
        FUZZ_CHECK(content.lines.isEmpty());
        return 0;
    }
    FUZZ_CHECK(content.lineCount >= 1);
    FUZZ_CHECK(content.lines.size() == content.lineCount);

    // Every line written back with its text quoted reads the same, as long
    // as the text has no quote of its own and survives code page 932.
    QString rewritten;
    for (const AnnounceLine& line : content.lines) {
        if (line.Text.contains(u'"') || !Cp932::CanEncode(line.Text))
            return 0;
        FUZZ_CHECK(!line.Text.contains(u'\n') && !line.Text.contains(u'\r'));
        rewritten += u'"' + line.Text + QStringLiteral("\",") + QString::number(line.StepFlag) + u','
                     + QString::number(line.SoundFlag) + QStringLiteral("\r\n");
    }
    const TapeFile::Content again = TapeFile::Parse(Cp932::Encode(rewritten));
    FUZZ_CHECK(again.ok);
    FUZZ_CHECK(again.lineCount == content.lineCount);
    FUZZ_CHECK(again.lines == content.lines);
    return 0;
}
