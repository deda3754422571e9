import { readdirSync, readFileSync, statSync } from "node:fs";
import { join, relative, sep } from "node:path";
import { pathToFileURL } from "node:url";
import { describe, expect, it } from "vitest";
import type { Dictionary } from "./translate";
import { translationLiterals } from "./translationLiterals";

const UI_ROOT = join(__dirname, "..", "..");
const LANGUAGES = [
  ["English", "en"],
  ["Spanish", "es"],
] as const;

function walk(dir: string): string[] {
  return readdirSync(dir).flatMap((name) => {
    const path = join(dir, name);
    if (statSync(path).isDirectory()) return name === "node_modules" || name === "public" ? [] : walk(path);
    return [path];
  });
}

const files = walk(UI_ROOT).map((path) => ({ path, rel: relative(UI_ROOT, path).split(sep).join("/") }));
const sources = files.filter(({ rel }) => /\.tsx?$/.test(rel) && !/\.test\.tsx?$/.test(rel) && !rel.endsWith(".d.ts") && !/\/i18n\/(en|es)\.ts$/.test(rel));
const dictionaryFiles = files.filter(({ rel }) => /^[^/]+\/(?:[^/]+\/)+i18n\/(en|es)\.ts$/.test(rel));

/** Every dictionary of one language and subsystem, merged, read the way the build finds them. */
async function subsystemDictionary(subsystem: string, code: "en" | "es"): Promise<Record<string, string>> {
  const merged: Record<string, string> = {};
  for (const { path, rel } of dictionaryFiles) {
    if (!rel.startsWith(`${subsystem}/`) || !rel.endsWith(`/${code}.ts`)) continue;
    const loaded = (await import(/* @vite-ignore */ pathToFileURL(path).href)) as { default: Dictionary };
    Object.assign(merged, loaded.default);
  }
  return merged;
}

describe("translation literal scanner", () => {
  it("finds literals in translate(...) and t(...) calls, with escapes, and skips templates with expressions", () => {
    const source = `
      translate("Sair"); t('Mostrar'); t(\`Ocultar\`);
      t("Diga \\"oi\\""); t(\`Olá \${name}\`); format(x); host("nope"); obj.t("method");
      translate(
        "Quebra de linha",
      );`;
    expect(translationLiterals(source)).toEqual(["Sair", "Mostrar", "Ocultar", 'Diga "oi"', "Quebra de linha"]);
  });
});

describe("dictionaries", () => {
  const literals = sources.flatMap(({ path, rel }) =>
    translationLiterals(readFileSync(path, "utf8")).map((text) => ({ text, file: rel, subsystem: rel.split("/")[0]! })),
  );

  it("the scan reaches the interface's texts and every feature dictionary", () => {
    expect(literals.map((l) => l.text)).toContain("Bem-vindo de volta");
    expect(dictionaryFiles.map((f) => f.rel)).toContain("core/app/i18n/en.ts");
    // A section folder inside a feature holds its own dictionaries too.
    expect(dictionaryFiles.map((f) => f.rel)).toContain("work/detail/briefing/i18n/en.ts");
  });

  it("every dictionary has its pair in the other language", () => {
    const names = new Set(dictionaryFiles.map((f) => f.rel));
    const unpaired = [...names].filter((rel) => !names.has(rel.endsWith("/en.ts") ? rel.replace(/en\.ts$/, "es.ts") : rel.replace(/es\.ts$/, "en.ts")));
    expect(unpaired).toEqual([]);
  });

  it.each(LANGUAGES)("%s has an entry for every text passed to translate, in its subsystem or the core", async (_language, code) => {
    const core = await subsystemDictionary("core", code);
    const missing: string[] = [];
    for (const subsystem of new Set(literals.map((l) => l.subsystem))) {
      const known = { ...core, ...(await subsystemDictionary(subsystem, code)) };
      for (const { text, file } of literals.filter((l) => l.subsystem === subsystem)) {
        if (!Object.hasOwn(known, text)) missing.push(`${file}: ${text}`);
      }
    }
    expect(missing).toEqual([]);
  });

  it.each(LANGUAGES)("%s keeps every placeholder of the Portuguese text", async (_language, code) => {
    const placeholders = (text: string) => (text.match(/\{\w+\}/g) ?? []).sort().join();
    const broken: string[] = [];
    for (const { path, rel } of dictionaryFiles.filter((f) => f.rel.endsWith(`/${code}.ts`))) {
      const { default: dictionary } = (await import(/* @vite-ignore */ pathToFileURL(path).href)) as { default: Dictionary };
      for (const [pt, translated] of Object.entries(dictionary)) {
        if (placeholders(pt) !== placeholders(translated)) broken.push(`${rel}: ${pt}`);
      }
    }
    expect(broken).toEqual([]);
  });
});
