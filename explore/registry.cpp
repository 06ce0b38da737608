/*
 * Finds programs by name in the table that programs() gives, and turns a command line into an
 * entry whose numbers have been read. read_arguments settles the program first and leaves the
 * remaining arguments to that entry's own read, while usage_text joins the help of the entries in
 * table order. A program whose entry is null is refused with a message of its own and passed over
 * in the usage.
 */
#include "registry.h"

#include <cstddef>

#include "explore/numbers.h"
#include "explore/text.h"

namespace explore {

const Program* find_program(const std::string& name) {
    // The table is static: its entries outlive every caller.
    const std::span<const Program> all = programs();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (name == all[i].name) {
            return all.data() + i;
        }
    }
    return nullptr;
}

std::string usage_text() {
    std::string text = tr("usage: nt-explore PROGRAM NUMBERS... [--data]\n"
                          "       nt-explore --help | PROGRAM --help\n") +
                       tr("Runs one program's work with numbers of your own. With the program's "
                          "own numbers the\n"
                          "output and the pages are the program's. Console programs print their "
                          "work and wait\n"
                          "for one character; window programs draw into an 800 by 600 window and "
                          "wait for a key\n"
                          "at each page. With --data it draws nothing and waits for nothing: it "
                          "writes what each\n"
                          "page shows, with its values and places, as JSON. Numbers out of range "
                          "are refused with\n"
                          "exit status 2 before anything runs.\n\n");
    for (const Program& program : programs()) {
        if (program.entry != nullptr) {
            text += program.entry->help();
        }
    }
    return text;
}

std::string read_arguments(const std::vector<std::string>& arguments, const Entry*& entry) {
    if (arguments.empty()) {
        return tr("give a program and its numbers");
    }
    const Program* program = find_program(arguments[0]);
    if (program == nullptr) {
        return format(tr("{0} is not a program to explore"), {quoted(arguments[0])});
    }
    if (program->entry == nullptr) {
        return format(tr("{0} has no explorer: it runs only with its own numbers"),
                      {quoted(arguments[0])});
    }
    // The caller's pointer is set before the numbers are read, so it is not null even when read
    // refuses them: the returned text, not the pointer, says whether the numbers are good.
    entry = program->entry;
    return entry->read({arguments.begin() + 1, arguments.end()});
}

}  // namespace explore
