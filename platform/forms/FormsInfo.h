// The property table of the form.
#pragma once

#pragma GCC visibility push(default)

// Declares it, and the tables of the layers below; every form runs it when made, and so does
// Application->Initialize, so that a program can read a stored form of any platform class.
void RegisterFormClasses();

#pragma GCC visibility pop
