import { afterEach, describe, expect, it } from "vitest";
import { dictionarySubsystems, loadDictionaries } from "./dictionaries";
import { setModuleLocale } from "./locale";
import { translate, translateTo } from "./translate";

describe("dictionaries loaded on demand", () => {
  afterEach(() => setModuleLocale("pt"));

  it("finds the core's dictionaries by their folder", () => {
    expect(dictionarySubsystems()).toContain("core");
  });

  it("knows a language's texts only once they are loaded, and Portuguese needs none", async () => {
    expect(translateTo("es", "Sair")).toBe("Sair");
    await loadDictionaries("pt", "core");
    expect(translateTo("es", "Sair")).toBe("Sair");
    await loadDictionaries("es", "core");
    expect(translateTo("es", "Sair")).toBe("Salir");
    expect(translateTo("en", "Sair")).toBe("Sair");
  });

  it("loads a subsystem once however many pages ask", async () => {
    expect(loadDictionaries("en", "core")).toBe(loadDictionaries("en", "core"));
    await loadDictionaries("en", "core");
    setModuleLocale("en");
    expect(translate("Sair")).toBe("Sign out");
  });

  it.each(["constructor", "toString", "__proto__", "hasOwnProperty"])(
    "a text named like an inherited property (%s) comes back as itself",
    async (text) => {
      await loadDictionaries("en", "core");
      expect(translateTo("en", text)).toBe(text);
    },
  );
});
