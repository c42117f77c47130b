// Command codes a badge reader sends in place of a badge ("XF6123", "XALTC", "XF12-AB",
// "XALT+F12-..."), through both command groups as the station reads them. Field: the code.

#include "FuzzInput.h"
#include "station/CommandCode.h"

using namespace station;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::Input in(data, size);
    for (const QString& code : {in.text(0), in.text(0).toUpper()}) {
        const FirstCommand first = firstGroupCommand(code);
        const QString rest = codeAfterSelection(code, first);
        FUZZ_CHECK(rest.size() <= code.size());
        const SecondGroup second = secondGroupCommand(code);
        if (second.command == SecondCommand::ChooseBand)
            (void)chosenBand(second.argument);
        (void)secondGroupCommand(rest);
    }
    return 0;
}
