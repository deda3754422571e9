import { useTranslate } from "../../../core/i18n/LocaleProvider";
import type { PageSettings, SheetMargins } from "../types";
import { centimetresToMm, PAGE_COLORS, STYLE_CHOICES } from "./settings";

const ROWS: [keyof typeof STYLE_CHOICES, string][] = [
  ["width", "Largura"],
  ["pageMargin", "Margens"],
  ["textSize", "Texto"],
  ["font", "Fonte"],
  ["lineSpacing", "Espaçamento de linha"],
  ["paragraphSpacing", "Espaço entre parágrafos"],
];

const MARGIN_FIELDS: [keyof SheetMargins, string][] = [
  ["topMm", "Superior"],
  ["bottomMm", "Inferior"],
  ["leftMm", "Esquerda"],
  ["rightMm", "Direita"],
];

/** "Estilo da página": one row of choices per style field; each pick saves the whole merged record. */
export function StyleMenu({ settings, dark, onChange, onClose }: { settings: PageSettings; dark: boolean; onChange: (next: PageSettings) => void; onClose: () => void }) {
  const t = useTranslate();
  const row = (field: keyof typeof STYLE_CHOICES, label: string) => (
    <div key={field} className="space-y-1">
      <div className="text-xs font-medium text-neutral-500">{t(label)}</div>
      <div className="flex flex-wrap gap-1">
        {STYLE_CHOICES[field].map(([value, text]) => (
          <button
            key={value}
            type="button"
            aria-pressed={settings[field] === value}
            onClick={() => onChange({ ...settings, [field]: value })}
            className={`rounded-md border px-2 py-0.5 text-xs ${settings[field] === value ? "border-violet-500 bg-violet-50 text-violet-800 dark:bg-violet-950 dark:text-violet-200" : "border-neutral-200 dark:border-neutral-700"}`}
          >
            {t(text)}
          </button>
        ))}
      </div>
    </div>
  );
  return (
    <div role="dialog" aria-label={t("Estilo da página")} className="absolute right-0 top-full z-30 mt-1 w-80 space-y-3 rounded-lg border border-neutral-200 bg-white p-3 shadow-xl dark:border-neutral-700 dark:bg-neutral-900">
      <div className="flex items-center justify-between">
        <span className="text-sm font-medium">{t("Estilo da página")}</span>
        <button type="button" onClick={onClose} aria-label={t("Fechar")} className="text-neutral-500">
          ✕
        </button>
      </div>
      {row("layout", "Layout da página")}
      {settings.layout === "a4" && (
        <div className="space-y-1">
          <div className="text-xs font-medium text-neutral-500">{t("Margens da folha (cm)")}</div>
          <div className="grid grid-cols-4 gap-1">
            {MARGIN_FIELDS.map(([key, label]) => (
              <label key={key} className="text-[11px] text-neutral-500">
                {t(label)}
                <input
                  type="number"
                  min={0}
                  max={10}
                  step={0.5}
                  defaultValue={settings.margins[key] / 10}
                  onBlur={(e) => {
                    const mm = centimetresToMm(Number(e.target.value));
                    if (mm !== settings.margins[key]) onChange({ ...settings, margins: { ...settings.margins, [key]: mm } });
                  }}
                  className="w-full rounded border border-neutral-200 bg-transparent px-1 text-sm dark:border-neutral-700"
                />
              </label>
            ))}
          </div>
          <p className="text-[11px] text-neutral-500">{t("Folha A4 (21 × 29,7 cm). As margens definem a área útil — e vão pro .docx na exportação.")}</p>
        </div>
      )}
      {ROWS.map(([field, label]) => row(field, label))}
      <div className="space-y-1">
        <div className="text-xs font-medium text-neutral-500">{t("Cor da página")}</div>
        <div className="flex gap-1">
          {STYLE_CHOICES.pageColor.map(([value, text]) => (
            <button
              key={value}
              type="button"
              title={t(text)}
              aria-label={t(text)}
              aria-pressed={settings.pageColor === value}
              onClick={() => onChange({ ...settings, pageColor: value })}
              className={`h-7 w-7 rounded-full border ${settings.pageColor === value ? "ring-2 ring-violet-500" : "border-neutral-300 dark:border-neutral-600"}`}
              style={{ background: dark ? PAGE_COLORS[value].dark : PAGE_COLORS[value].light }}
            />
          ))}
        </div>
      </div>
    </div>
  );
}
