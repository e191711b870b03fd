// record_checks.cpp
#include "runner/record_checks.h"

#include "runner/core_commands.h"
#include "runner/run_context.h"

namespace runner {

// Turns one record description into an expect command and, if expectNo is named, its opposite.
// Both handlers get their lines from record.records and their position from record.cursor, so a
// search by either starts from the same cursor. Each lambda holds its own copy of the record, so
// the caller's may go once this returns.
void addRecordChecks(CommandTable& table, const OrderedRecord& record) {
    CommandDef expect = command(record.expect)
                            .withArgs({textArg(record.arg)})
                            .withHelp(record.what + " " + record.since)
                            .asCheck()
                            .executing([record](RunContext& ctx, const Args& a) {
                                const std::vector<std::string>* lines = record.records(ctx);
                                if (!lines) return;
                                LineCursor& cursor = record.cursor(ctx);
                                // Read before the search, so the failure text describes the lines
                                // from where the search began, whatever the search does to the
                                // cursor.
                                const std::size_t from = cursor.next();
                                if (cursor.expect(*lines, a.text(0))) return;
                                ctx.fail(record.missing + " (" + describeRecent(*lines, from, record.words) + ")");
                            });
    // The validator has to be attached before the definition is moved into the table.
    if (record.validate) expect.validatedBy(record.validate);
    table.add(std::move(expect));
    if (record.expectNo.empty()) return;

    CommandDef expectNo = command(record.expectNo)
                              .withArgs({textArg(record.arg)})
                              .withHelp(record.notWhat + " " + record.since)
                              .asCheck()
                              .executing([record](RunContext& ctx, const Args& a) {
                                  const std::vector<std::string>* lines = record.records(ctx);
                                  if (!lines) return;
                                  // The index counts from 0 and the message from 1: a match at
                                  // index 4 is reported as 5.
                                  if (auto at = record.cursor(ctx).find(*lines, a.text(0)))
                                      ctx.fail(record.foundAs + " " + std::to_string(*at + 1));
                              });
    if (record.validate) expectNo.validatedBy(record.validate);
    table.add(std::move(expectNo));
}

}  // namespace runner
