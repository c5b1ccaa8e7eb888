#pragma once

// Where a definition comes from. The setting DefinitionSource says:
//   auto     the dictionary service when DefinitionServiceKey is set,
//            WordNet otherwise (the default);
//   service  always the service, with its own error when no key is set;
//   wordnet  always WordNet.
// With auto, no key and no WordNet database there is no source at all; the
// lookup then gives a sentence on how to get one instead of an error, so a
// check never ends in an error box for want of a key.

#include "definitionrequest.h"
#include "settings.h"

#include <QString>

#include <functional>

namespace Raveridizi {

enum class DefinitionSource { Service, WordNet, None };

// Throws Error naming the setting and its values when DefinitionSource holds
// anything else (letter case aside).
DefinitionSource chooseDefinitionSource(const Settings &settings, bool wordNetInstalled);

// The same, with the installed WordNet database (opened on the first call).
DefinitionSource chooseDefinitionSource(const Settings &settings);

// The one sentence shown in place of a definition when there is no source.
QString noDefinitionSourceText(const Settings &settings);

// The definition text of `word` from `source`: the service's through
// getdefinition() (which hands its markup to `showMarkup`), WordNet's, or
// for None the sentence above. Errors as the source raises them.
QString lookUpDefinition(DefinitionSource source, const QString &word, const Settings &settings,
                         const std::function<void(const QString &)> &showMarkup,
                         const FetchOptions &options = {});

} // namespace Raveridizi
