// The demonstration window's stored form, built into the program from Demo/MainForm.form so that
// the program reads no file at run time.
#pragma once

#include <string_view>

std::string_view MainFormText();
