import { STORAGE_KEY_PREFIXES } from "../../constants";
import { useTranslate } from "../../i18n/LocaleProvider";
import { readKey, writeKey } from "../../storage";
import { Dialog } from "../../ui/Dialog";

export function storageNoticeAcknowledged(workspaceId: string): boolean {
  return readKey(STORAGE_KEY_PREFIXES.storagePolicyAck + workspaceId) === "1";
}

/** Told once per workspace to its owner: what storage comes included and when idle workspaces are archived. */
export function StorageNotice({ workspaceId, onClose }: { workspaceId: string; onClose: () => void }) {
  const t = useTranslate();
  function acknowledge() {
    writeKey(STORAGE_KEY_PREFIXES.storagePolicyAck + workspaceId, "1");
    onClose();
  }
  return (
    <Dialog title={t("Seu espaço de trabalho na Talvora")}>
      <p className="-mt-2 text-sm text-neutral-500">{t("Como funcionam o armazenamento e a atividade da sua conta")}</p>
      <section className="space-y-1 text-sm text-neutral-700 dark:text-neutral-300">
        <h3 className="font-semibold text-neutral-900 dark:text-neutral-50">{t("Armazenamento incluso")}</h3>
        <p>
          {t("Todo workspace já vem com ")}
          <strong>{t("5 GB de armazenamento gratuito")}</strong>
          {t(" para arquivos, artes e mídias da sua operação. Precisou de mais espaço? Você amplia a qualquer momento, com cobrança automática e segura, direto na área de ")}
          <strong>{t("Armazenamento")}</strong>.
        </p>
      </section>
      <section className="space-y-1 text-sm text-neutral-700 dark:text-neutral-300">
        <h3 className="font-semibold text-neutral-900 dark:text-neutral-50">{t("Política de atividade")}</h3>
        <p>
          {t("Para manter a plataforma segura e saudável, workspaces que ficarem")} <strong>{t("12 meses sem nenhuma atividade")}</strong>
          {t(" são avisados por e-mail e, caso a inatividade persista, arquivados e posteriormente removidos.")} <strong>{t("Qualquer interação reinicia o período")}</strong>
          {t(" — então basta usar a plataforma normalmente para mantê-la sempre ativa.")}
        </p>
      </section>
      <p className="rounded-md bg-neutral-100 p-3 text-xs text-neutral-600 dark:bg-neutral-800 dark:text-neutral-300">
        {t("Seus arquivos nunca são removidos por falta de pagamento sem aviso — em caso de cobrança não concluída, você tem um período de regularização antes de qualquer suspensão de acesso.")}
      </p>
      <div className="flex justify-end">
        <button type="button" onClick={acknowledge} className="rounded-md bg-violet-600 px-4 py-2 text-sm font-medium text-white hover:bg-violet-700">
          {t("Entendi")}
        </button>
      </div>
    </Dialog>
  );
}
