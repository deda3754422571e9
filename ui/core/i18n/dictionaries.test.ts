import { readdirSync, readFileSync, statSync } from "node:fs";
import { join, relative } from "node:path";
import { describe, expect, it } from "vitest";
import { en } from "./en";
import { es } from "./es";
import { translationLiterals } from "./translationLiterals";

const UI_ROOT = join(__dirname, "..", "..");

function sourceFiles(dir: string): string[] {
  return readdirSync(dir).flatMap((name) => {
    const path = join(dir, name);
    if (statSync(path).isDirectory()) return name === "node_modules" || name === "public" ? [] : sourceFiles(path);
    return /\.tsx?$/.test(name) && !/\.test\.tsx?$/.test(name) && !name.endsWith(".d.ts") ? [path] : [];
  });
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
  const literals = sourceFiles(UI_ROOT).flatMap((file) =>
    translationLiterals(readFileSync(file, "utf8")).map((text) => ({ text, file: relative(UI_ROOT, file) })),
  );

  it("the scan reaches the interface's texts", () => {
    expect(literals.map((l) => l.text)).toContain("Bem-vindo de volta");
  });

  it.each([
    ["English", en],
    ["Spanish", es],
  ])("%s has an entry for every text passed to translate", (_language, dictionary) => {
    const missing = literals.filter(({ text }) => !(text in dictionary)).map(({ text, file }) => `${file}: ${text}`);
    expect(missing).toEqual([]);
  });

  it.each([
    ["English", en],
    ["Spanish", es],
  ])("%s keeps every placeholder of the Portuguese text", (_language, dictionary) => {
    const placeholders = (text: string) => (text.match(/\{\w+\}/g) ?? []).sort();
    const broken = Object.entries(dictionary).filter(([pt, translated]) => placeholders(pt).join() !== placeholders(translated).join());
    expect(broken).toEqual([]);
  });
});
