// How a layer above the core hands it the declaration of its classes' property tables, so that a
// lookup by name finds them before any object of theirs was made.
#pragma once

#pragma GCC visibility push(default)

// Adds the function that declares a layer's tables: the registry runs it before its first lookup,
// or at once when lookups have begun. Returns true, so that a layer can add it from the
// initialiser of a unit that its classes' constructors pull into the program.
bool AddClassRegistrar(void (*registrar)());

#pragma GCC visibility pop
