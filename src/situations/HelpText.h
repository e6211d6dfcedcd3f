#pragma once
// The text of the help and information box: four paragraphs separated by an empty line.
#include <string>

namespace tv {

std::string HelpText();

}  // namespace tv
