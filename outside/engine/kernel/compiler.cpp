/*
 * Turns source text into a module in two passes over the parsed items. The first numbers every
 * definition and gathers the common names, so that a body may call a function defined further
 * down; the second generates code, with loose expressions becoming nameless functions of their
 * own. Errors thrown on the way are caught here and become a null result with the error filled in,
 * and the half-built module is freed with its owner.
 */
#include "outside/engine/kernel/compiler.h"

#include <map>
#include <vector>

#include "outside/engine/compile_error_codes.h"
#include "outside/engine/kernel/code_generator.h"
#include "outside/engine/kernel/parser.h"

namespace tavrix {

std::unique_ptr<Module> CompileModule(const std::u16string& source, const Registry& registry,
                                      CompileError& error) {
  error = {};
  if (source.size() > kMaxSourceLength) {
    // The range runs from the first character past the limit to the last one of the source.
    error = {kCompileTooLong, static_cast<int32_t>(kMaxSourceLength),
             static_cast<int32_t>(source.size()) - 1};
    return nullptr;
  }
  try {
    auto module = std::make_unique<Module>();
    std::vector<Token> tokens;
    if (!Tokenize(source, tokens, module->strings, error)) return nullptr;
    CheckBrackets(tokens);
    std::vector<Item> items = ParseItems(tokens);

    std::map<std::u16string, int32_t> functions;
    std::map<std::u16string, int32_t> commons;
    for (Item& item : items) {
      if (!item.is_definition) continue;
      Definition& d = item.def;
      // Numbers start at 1, so definition id is at functions[id - 1].
      int32_t id = static_cast<int32_t>(module->functions.size()) + 1;
      if (!functions.emplace(d.name, id).second) Throw(kCompileDuplicateFunction, d.name_begin, d.name_end);
      auto f = std::make_unique<Function>();
      f->name = d.name;
      f->id = id;
      f->module = module.get();
      f->param_count = static_cast<int32_t>(d.sections[0].size());
      f->local_count = static_cast<int32_t>(d.sections[1].size());
      f->static_count = static_cast<int32_t>(d.sections[2].size());
      f->statics = std::make_unique<double[]>(f->static_count + 1);
      f->param_vector.assign(f->param_count + 1, 0.0);
      // A common name met again keeps its first slot: x, y and then x, z give x 0, y 1, z 2.
      for (const auto& c : d.sections[3]) commons.emplace(c, static_cast<int32_t>(commons.size()));
      module->functions.push_back(std::move(f));
    }
    module->common_count = static_cast<int32_t>(commons.size());
    module->commons = std::make_unique<double[]>(module->common_count + 1);

    size_t next_definition = 0;
    for (Item& item : items) {
      if (item.is_definition) {
        // Definitions come in the same order as in the first pass, so the counter finds each one's
        // Function.
        GenerateFunction(*module, registry, functions, commons, *module->functions[next_definition++],
                         &item.def, *item.def.body);
      } else {
        auto f = std::make_unique<Function>();
        f->module = module.get();
        f->statics = std::make_unique<double[]>(1);
        f->param_vector.assign(1, 0.0);
        GenerateFunction(*module, registry, functions, commons, *f, nullptr, *item.expr);
        module->expressions.push_back(std::move(f));
      }
    }
    return module;
  } catch (const CompileFailure& f) {
    error = f.error;
    return nullptr;
  } catch (const std::bad_alloc&) {
    error = {kCompileOutOfMemory, -1, -1};
    return nullptr;
  }
}

}  // namespace tavrix
