// record_checks.h: the checks over the game's ordered records (log lines, advert calls, opened
// links): "X happened after the previous match" and "X did not happen since then".
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "runner/command_table.h"
#include "runner/line_cursor.h"

namespace runner {

class RunContext;

struct OrderedRecord {
    std::string expect;    // "expect-log"
    std::string expectNo;  // "expect-no-log"; empty when the record has no such check
    std::string arg;       // "LINE"
    std::string what;      // "LINE was written to the log", for the help lines
    std::string notWhat;   // "LINE was not written to the log"
    std::string since;     // "after the line the previous expect-log matched"
    std::string missing;   // the failure when absent: "not written after the previous match"
    std::string foundAs;   // the failure when present, before its number: "written as log line"
    RecordWords words;
    // The records so far, or null when there is nothing to check (the reason already failed).
    std::function<const std::vector<std::string>*(RunContext&)> records;
    std::function<LineCursor&(RunContext&)> cursor;
    CommandDef::Validator validate;  // optional parse-time check of the argument
};

void addRecordChecks(CommandTable& table, const OrderedRecord& record);

}  // namespace runner
