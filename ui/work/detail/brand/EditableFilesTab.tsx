import { useTranslate } from "../../../core/i18n/LocaleProvider";
import { formatDate } from "../../tasks/times";
import { useDetail } from "../context";
import { useCardClient } from "./BrandKitTab";
import { recentEditables } from "./editables";

/** "Editáveis": the client's most recently approved source files. */
export function EditableFilesTab() {
  const t = useTranslate();
  const { allTasks } = useDetail();
  const { name } = useCardClient();
  const files = name ? recentEditables(allTasks, name) : [];
  return (
    <section className="flex flex-col gap-3" data-testid="editables">
      <header>
        <h4 className="text-sm font-semibold text-neutral-800 dark:text-neutral-100">
          {t("Últimos editáveis")} <span className="font-normal text-emerald-600 dark:text-emerald-400">{t("aprovados")}</span>
        </h4>
        <p className="text-xs text-neutral-500">{t("Reaproveite bases aprovadas pra acelerar.")}</p>
      </header>
      {files.length === 0 ? (
        <div className="rounded-xl border border-dashed border-neutral-300 p-6 text-center dark:border-neutral-700">
          <p className="font-semibold text-neutral-800 dark:text-neutral-100">{t("Nenhum editável aprovado")}</p>
          <p className="mt-1 text-sm text-neutral-500">{t("Não há arquivos-fonte recentes para {name}.", { name: name ?? "—" })}</p>
        </div>
      ) : (
        <ul className="flex flex-col gap-2">
          {files.map((file) => (
            <li key={`${file.taskId}-${file.address}`} className="flex items-center gap-3 rounded-lg border border-neutral-200 px-3 py-2 dark:border-neutral-700">
              <span className="rounded bg-violet-100 px-1.5 py-0.5 text-[10px] font-bold text-violet-700 dark:bg-violet-900/40 dark:text-violet-200">{file.kind}</span>
              <div className="min-w-0 flex-1">
                <p className="truncate text-sm font-medium text-neutral-800 dark:text-neutral-100">{file.name}</p>
                <p className="text-xs text-neutral-500">{formatDate(file.approvedAt)}</p>
              </div>
              <a href={file.address} target="_blank" rel="noopener noreferrer" className="text-xs font-medium text-violet-700 hover:underline dark:text-violet-300">
                {t("Baixar editável")}
              </a>
            </li>
          ))}
        </ul>
      )}
    </section>
  );
}
