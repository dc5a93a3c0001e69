// The script language of quelmoor-drive: one command a line; a # begins a comment.
#pragma once

#include <iosfwd>
#include <string>

namespace Qel {

class Driver;

/// Throws at the first line that fails or logs an error, naming `scriptName` and the line.
void RunScript(Driver& driver, std::istream& script, const std::string& scriptName,
               std::ostream& output);

/// The commands, one a line, for --help.
std::string ScriptHelp();

}  // namespace Qel
