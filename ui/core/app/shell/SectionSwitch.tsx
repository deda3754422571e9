import { useTranslate } from "../../i18n/LocaleProvider";

export type Section = "workspace" | "docs";

/** "Docs" for "/docs" and paths under it, "Workspace" otherwise. */
export function sectionOf(pathname: string): Section {
  return pathname === "/docs" || pathname.startsWith("/docs/") ? "docs" : "workspace";
}

export function SectionSwitch({ current, onChoose }: { current: Section; onChoose: (section: Section) => void }) {
  const t = useTranslate();
  const option = (section: Section, label: string) => (
    <button
      type="button"
      aria-pressed={current === section}
      onClick={() => onChoose(section)}
      className={`rounded-md px-3 py-1 text-sm ${current === section ? "bg-white font-medium shadow-sm dark:bg-neutral-700" : "text-neutral-600 dark:text-neutral-300"}`}
    >
      {label}
    </button>
  );
  return (
    <div className="inline-flex rounded-lg bg-neutral-100 p-0.5 dark:bg-neutral-800">
      {option("workspace", t("Workspace"))}
      {option("docs", t("Docs"))}
    </div>
  );
}
