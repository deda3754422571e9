// @vitest-environment jsdom
import { afterEach, beforeAll, describe, expect, it, vi } from "vitest";
import { loadDictionaries } from "./dictionaries";
import { getLocale, setLocale, setModuleLocale, startingLocale } from "./locale";
import { translate, translateTo } from "./translate";
import { STORAGE_KEYS } from "../constants";

describe("starting language", () => {
  it.each([
    ["cookie wins over the browser", "talvora_locale=es", "pt-BR", "es"],
    ["cookie after other cookies", "a=1;  talvora_locale=en", "pt-BR", "en"],
    ["unknown cookie code is ignored", "talvora_locale=de", "pt-PT", "pt"],
    ["a cookie whose name only ends alike is ignored", "xtalvora_locale=es", "de-DE", "en"],
    ["Portuguese of Portugal", "", "pt-PT", "pt"],
    ["Mexican Spanish", "", "es-MX", "es"],
    ["German falls back to English", "", "de-DE", "en"],
    ["an empty tag falls back to English", "", "", "en"],
    ["tags are compared in lower case", "", "PT-br", "pt"],
    ["no cookie: the stored choice (desktop host) beats the browser", "", "pt-BR", "es", "es"],
    ["the cookie still wins over a stored choice", "talvora_locale=en", "pt-BR", "en", "es"],
    ["an unknown stored code is ignored", "", "pt-BR", "pt", "de"],
  ])("%s", (_case, cookie, language, expected, stored = "") => {
    expect(startingLocale(cookie, language, stored)).toBe(expected);
  });
});

describe("translate", () => {
  beforeAll(() => Promise.all([loadDictionaries("en", "core"), loadDictionaries("es", "core")]));
  afterEach(() => setModuleLocale("pt"));

  it("fills every placeholder occurrence and leaves unknown ones alone", () => {
    expect(translateTo("pt", "{n} arquivada(s)", { n: 3 })).toBe("3 arquivada(s)");
    expect(translateTo("pt", "{a} e {a} com {b}", { a: "x" })).toBe("x e x com {b}");
  });

  it("looks the Portuguese text up in the module-wide language, falling back to the text itself", () => {
    setModuleLocale("en");
    expect(translate("Sair")).toBe("Sign out");
    expect(translate("Texto sem tradução")).toBe("Texto sem tradução");
    setModuleLocale("es");
    expect(translate("Erro {status}", { status: 404 })).toBe("Error 404");
    expect(translate("Texto sem tradução")).toBe("Texto sem tradução");
  });
});

describe("setLocale", () => {
  afterEach(() => setModuleLocale("pt"));

  it("persists a new language in cookie and storage, then reloads", () => {
    setModuleLocale("pt");
    const reload = vi.fn();
    setLocale("es", { reload });
    expect(reload).toHaveBeenCalledTimes(1);
    expect(document.cookie).toContain("talvora_locale=es");
    expect(localStorage.getItem(STORAGE_KEYS.locale)).toBe("es");
    expect(getLocale()).toBe("es");
  });

  it("does not reload for the language already in use", () => {
    setModuleLocale("en");
    const reload = vi.fn();
    setLocale("en", { reload });
    expect(reload).not.toHaveBeenCalled();
  });
});
